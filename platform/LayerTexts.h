#pragma once
// The layer's own texts (the captions of its boxes, the run-time messages,
// the colour box's colour names) in the desktop's language. Each text is
// written in the code in its English original; one table holds its Russian
// form. The language is chosen once at start-up from the environment; the
// programs' own captions and messages are not these texts and never change.
#include <QString>

namespace plat {

enum class LayerLanguage { English, Russian };

// The language the environment asks for: the first of LANGUAGE (its first
// entry), LC_ALL, LC_MESSAGES and LANG that is set; Russian for "ru" and
// "ru_..." (any encoding), English for anything else or nothing.
LayerLanguage LanguageFromEnvironment();
// The language the layer's texts are shown in (English until chosen).
LayerLanguage CurrentLayerLanguage();
void SetLayerLanguage(LayerLanguage language);

// The text in the layer's language: the Russian of an original the table
// holds, else the original itself. Placeholders (%1, %2) stay in place.
QString LayerText(const char *english);

// A file's size as the file dialogs show it, in the layer's language:
// "500 байт", "1,5 кБ", "4,8 МБ" (steps of 1024, one decimal), "500 bytes",
// "4.8 MB" in English. Qt's own form reads "4,77 MiB" on a Russian desktop.
QString FileSizeText(qint64 bytes);

} // namespace plat
