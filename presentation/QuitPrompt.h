#pragma once
// QuitPrompt: asks whether to leave the game, on the panel it sits on. The back keys bring it up in the
// menu; Quit ends the application (its quit hooks save what they keep), Stay closes it.

#include "platform/core/Component.h"

class QuitPrompt : public ef::ComponentOf<QuitPrompt> {
public:
    static void describe(ef::TypeBuilder<QuitPrompt>& t);

    void Show();
    void Stay();
    void Quit();
};
