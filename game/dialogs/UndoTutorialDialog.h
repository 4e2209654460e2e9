#pragma once

#include "game/dialogs/TutorialDialog.h"

// The tutorial of the first undo: one page on the undo button. It stands for the undo that opened
// it: once it has slid out, the last move is taken back. Slides in from and out to the bottom.
class UndoTutorialDialog : public TutorialDialog {
public:
    static UndoTutorialDialog* create();

    // Removes the dialog, gives the game its input back and undoes the last move as the undo button
    // does once its tutorial has been shown.
    void dismissDialog() override;

protected:
    UndoTutorialDialog() = default;
    bool slidesAtBottom() const override { return true; }
};
