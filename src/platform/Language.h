// The player's language: the game's own catalogue and Qt's for the first of the desktop's languages the game
// speaks. Slovak is the original; the texts in the sources are Slovak, and a Slovak desktop, one in the "C" or
// "POSIX" locale and one in a language without a catalogue all get them as they are.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The languages the game has a catalogue of, besides the Slovak original ("en", "cs").
QStringList translatedLanguages();

// Which of them the desktop's languages (in order of preference, as QLocale::system().uiLanguages() gives them)
// ask for: the first one that is Slovak ("sk") or has a catalogue decides; "C" or none of them means the original
// (an empty string).
QString chooseLanguage(const QStringList& uiLanguages);

// Installs the catalogues for the desktop's language (QLocale::system().uiLanguages(), so LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG count as in every Qt program): the game's own, built into the program, and Qt's own for
// the buttons of its dialogs, from Qt's translations folder. Returns the language chosen ("en", "cs", "sk", or ""
// for none).
// Call once the application object exists; calling again replaces what an earlier call installed.
QString installTranslations();
// Removes what installTranslations() installed: the texts are the Slovak original again.
void removeTranslations();

} // namespace platform
