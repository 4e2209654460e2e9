/*
 * Makes the hint tutorial from three localized pages, shown in the order of the list.
 */
#include "game/dialogs/HintTutorialDialog.h"

#include "app/AppGlobals.h"

HintTutorialDialog* HintTutorialDialog::create()
{
    auto* dialog = new HintTutorialDialog();
    bool ok = dialog->init();
    if (ok) {
        AppGlobals* globals = AppGlobals::sharedAppGlobals();
        // The pages are set after init has succeeded and before initDialog runs; keep that order
        // when adding a page.
        dialog->setMessages({
            globals->getLocalizeString(26, "When the hint is activated, you will be told which block you have to move "
                                           "in which direction.")
                .text,
            globals->getLocalizeString(27, "Determine on your own how far you need to move. The hint is limited so "
                                           "use it wisely.")
                .text,
            globals->getLocalizeString(28, "The hint will be increased when you earn 3 stars in a Challenge Mode "
                                           "puzzle.")
                .text,
        });
        dialog->initDialog();
    }
    // A failed init skips the pages, and createAutoreleased is told of the failure through ok.
    return engine::createAutoreleased(dialog, ok);
}
