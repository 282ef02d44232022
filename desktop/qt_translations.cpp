#include "desktop/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <iterator>

#include "desktop/menu.h"
#include "persist/options.h"

QString qtTranslationsFolder;

namespace {

// Qt's catalogue of each language; English is the language Qt is written in and needs none. The
// Widgets texts are all in the base catalogue.
constexpr const char* catalogues[] = {"qtbase_fr", nullptr, "qtbase_it"};

QTranslator* installed = nullptr;

QString translationsFolder() {
    return qtTranslationsFolder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                          : qtTranslationsFolder;
}

void removeInstalled() {
    if (installed == nullptr) return;
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
}

} // namespace

void showQtTextsIn(int language) {
    removeInstalled();
    if (language < 0 || language >= int(std::size(catalogues)) || catalogues[language] == nullptr) return;
    auto* translator = new QTranslator;
    if (!translator->load(catalogues[language], translationsFolder())) {
        delete translator;
        return;
    }
    // Installing it tells every widget to take its texts again.
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

void followLanguage() {
    showQtTextsIn(options.language);
    translateMenu();
}
