#pragma once

namespace qt {

// Loads Qt's own catalogue for the language the program speaks, so that the dialogs Qt draws (the file dialog's
// buttons, columns and questions) speak it too, whatever the desktop's language. Returns false where the system
// has no such catalogue; the dialogs then speak English.
bool installQtCatalogue();

} // namespace qt
