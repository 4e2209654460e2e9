#include "game/dialogs/UndoTutorialDialog.h"

#include "app/AppGlobals.h"
#include "game/Game.h"
#include "game/dialogs/DialogParts.h"

UndoTutorialDialog* UndoTutorialDialog::create()
{
    auto* dialog = new UndoTutorialDialog();
    bool ok = dialog->init();
    if (ok) {
        dialog->setMessages({AppGlobals::sharedAppGlobals()
                                 ->getLocalizeString(45, "When a move is made by mistake or you just want to try a "
                                                         "new one, you can use the undo button to undo your last move.")
                                 .text});
        dialog->initDialog();
    }
    return engine::createAutoreleased(dialog, ok);
}

void UndoTutorialDialog::dismissDialog()
{
    engine::RefPtr<Game> game(dialog_parts::gameOf(this));
    TutorialDialog::dismissDialog();
    // The tutorial is done, so this takes the undo's ordinary way: with a guide on the board that
    // cannot follow the undo, the game asks first.
    if (game)
        game->undoButtonDidPress(nullptr);
}
