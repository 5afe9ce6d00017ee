// The player's language: the game's own catalogue and Qt's for the first of the desktop's languages the game speaks.
#include "platform/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform {

namespace {

// The game's catalogues are built into the program (no file from outside is read for them).
QString catalogue(const QString& language) { return QStringLiteral(":/i18n/kvakovisko_%1.qm").arg(language); }

struct Installed {
    std::unique_ptr<QTranslator> game, qt;
};

Installed& installed()
{
    static Installed i;
    return i;
}

} // namespace

QStringList translatedLanguages() { return {QStringLiteral("en"), QStringLiteral("cs")}; }

QString chooseLanguage(const QStringList& uiLanguages)
{
    const QStringList ours = translatedLanguages();
    for (const QString& name : uiLanguages) {
        const QLocale locale(name);
        // "C" and "POSIX" name no language (Qt also lists "C" for a name it does not know): on to the next.
        if (locale.language() == QLocale::C)
            continue;
        const QString code = QLocale::languageToCode(locale.language());
        if (locale.language() == QLocale::Slovak || ours.contains(code))
            return code;
    }
    return QString();
}

QString installTranslations()
{
    removeTranslations();
    const QString language = chooseLanguage(QLocale::system().uiLanguages());
    // Qt's own words (the buttons of the message and input boxes) follow the same language, Slovak too. Qt's
    // texts are English where it has no catalogue.
    if (!language.isEmpty()) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qt.get()))
            installed().qt = std::move(qt);
    }
    if (translatedLanguages().contains(language)) {
        auto game = std::make_unique<QTranslator>();
        if (game->load(catalogue(language)) && QCoreApplication::installTranslator(game.get()))
            installed().game = std::move(game);
    }
    return language;
}

void removeTranslations()
{
    for (std::unique_ptr<QTranslator>* t : {&installed().game, &installed().qt}) {
        if (*t)
            QCoreApplication::removeTranslator(t->get());
        t->reset();
    }
}

} // namespace platform
