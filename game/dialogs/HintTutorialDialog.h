#pragma once

#include "game/dialogs/TutorialDialog.h"

// The tutorial of the first hint: three pages on what the arrow tells, how far to move and how hint
// points are earned. Slides in from and out to the bottom.
class HintTutorialDialog : public TutorialDialog {
public:
    static HintTutorialDialog* create();

protected:
    HintTutorialDialog() = default;
    bool slidesAtBottom() const override { return true; }
};
