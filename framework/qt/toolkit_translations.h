// The toolkit's own texts (standard buttons, the edit menu) in the language of the
// program's resources, from the translations Qt ships; without them they stay English.
#pragma once

#include <QString>

#include <cstdint>

namespace platform::detail {

// The locale a Windows language id names, as Qt spells it ("zh_CN" for 0x0804); empty when
// the id is not one of those known here.
QString LocaleNameOf(std::uint16_t languageId);

// Installs the toolkit's translation for `languageId` from `directory` (Qt's own when
// empty). False, and nothing changed, when there is none.
bool InstallToolkitTranslations(std::uint16_t languageId, const QString& directory = QString());

// Start-up, once the application object exists: the program's name and version from the
// installed resources, and the toolkit's translations for their language.
void NameTheProgram();

}  // namespace platform::detail
