// The fuzz target's own build of Debian's stb_vorbis, from its source (the header carries the
// implementation), compiled with the target's sanitizers and coverage so that they see inside the decoder
// too. The executable's definitions stand in for those of libstb, which the reader links.
#include <stb_vorbis.h>
