#pragma once

#include <string_view>

#include <QString>

// The program's words are UTF-8 texts (the core and its messages know no
// Qt), with CR LF line breaks as the run's dialogues have them; Qt's widgets
// take QString. The one way each crosses over.

// `utf8` exactly, as a QString.
//   QtText("Точность") -> u"Точность";  QtText("a\r\nb") -> u"a\r\nb"
QString QtText(std::string_view utf8);

// `utf8` as a widget shows it: each CR LF a line break of Qt's own (LF).
//   ShownText("Вычисление прервано.\r\nДеление на ноль.") -> u"Вычисление прервано.\nДеление на
//   ноль."
QString ShownText(std::string_view utf8);
