/*
 * Two independent choices are made in one call: a Qt translation is installed on the application,
 * and a file-wide variable takes the language that later text lookups read.
 */
#include "qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace velmor {

namespace {

Language interfaceLanguage = Language::English;

// The first of the user's languages that Velmor speaks, in the user's order
// of preference; English when there is none.
Language PreferredLanguage() {
  // Only the language part counts: fr-FR, ja-JP, en-US passes over French and gives Japanese.
  for (const QString& name : QLocale().uiLanguages()) {
    const QLocale::Language language = QLocale(name).language();
    if (language == QLocale::Japanese) return Language::Japanese;
    if (language == QLocale::English) return Language::English;
  }
  return Language::English;
}

}  // namespace

void InstallTranslations(QCoreApplication& app) {
  // The application is its parent and deletes it, since installing a translator does not take
  // ownership.
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
  interfaceLanguage = PreferredLanguage();
}

Language InterfaceLanguage() { return interfaceLanguage; }

QString UiText(TextCode code) {
  const std::string_view text = TextOf(code, interfaceLanguage);
  // The length goes along because a string_view need not end in NUL.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace velmor
