#pragma once

class QApplication;

// Lets Qt's own dialogs and buttons speak Japanese, like the rest of the program; false when
// Qt's Japanese translations are not installed. The program's own texts are never translated.
bool LoadQtTranslations(QApplication& app);
