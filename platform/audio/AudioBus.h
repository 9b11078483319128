#pragma once
// The mix's buses: every sound goes through Effects or Music, and both through Master. A bus volume is a
// linear gain, 0 (silent) .. 1 (full).

namespace ef {

enum class AudioBus { Master, Effects, Music };

}  // namespace ef
