#pragma once
// A placeholder component that scenes may carry. It has no behaviour, so it asks for no hooks.

#include "platform/core/Component.h"

class TempScipt : public ef::ComponentOf<TempScipt> {
public:
    static void describe(ef::TypeBuilder<TempScipt>& t);
};
