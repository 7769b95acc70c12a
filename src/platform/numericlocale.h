#pragma once
// The process's numeric locale.

namespace melvork {

// Sets the C library's numeric locale back to "C". The application object sets every category
// from the desktop's language (LANG, LC_ALL, LC_NUMERIC), and under a language whose decimal
// mark is "," (Turkish, German) a library call that reads or writes a number through the C
// library would take "1.5" as 1 and write "1,5". The program reads and writes its numbers with
// its own procedures and std::from_chars / std::to_chars, which follow no locale; this keeps
// any library call that does follow it in step with them. Texts, collation and case keep the
// desktop's other categories. Called once, right after the application object is made.
void keepNumericLocaleC();

} // namespace melvork
