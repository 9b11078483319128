#pragma once
// A praise text that rises by up to 20 units and then disappears.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class txtComboAnim : public ef::ComponentOf<txtComboAnim> {
public:
    static void describe(ef::TypeBuilder<txtComboAnim>& t) { t.name("txtComboAnim"); }
    void onStart() override;
    // The rise: progress i grows by 5 per second; the text is deactivated once it reaches 1.
    ef::Routine CombotextAnim();
};
