#pragma once

#include "app/AppGlobals.h"
#include "engine/base/RefPtr.h"

namespace testing_support {

// The game has one AppGlobals for the whole run; a test makes its own, as fresh as the shared one
// before its first use.
class FreshAppGlobals : public AppGlobals {
public:
    static engine::RefPtr<AppGlobals> make()
    {
        engine::RefPtr<AppGlobals> globals(new FreshAppGlobals);
        globals->release();
        return globals;
    }

private:
    FreshAppGlobals() = default;
};

}  // namespace testing_support
