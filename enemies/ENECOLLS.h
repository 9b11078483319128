#pragma once
// A component that scenes may carry. It has no behaviour, so it asks for no hooks.

#include "platform/core/Component.h"

class ENECOLLS : public ef::ComponentOf<ENECOLLS> {
public:
    static void describe(ef::TypeBuilder<ENECOLLS>& t);
};
