// The question bank: the quiz's three sections as flat records ready to hand
// to the quiz scene. The bank file gives each section's name, its first
// string number and, per question, the correct answer and how many answers it
// offers; the texts come from the string-table key `questions`.
#pragma once

#include <string>
#include <vector>

#include "value.h"

namespace lumenary::scenes::questions {

inline constexpr int kSectionCount = 3;
inline constexpr int kValuesPerQuestion = 8;
inline constexpr int kStringsPerQuestion = 6;  // question, four answers, hint

// Section record n (1 to kSectionCount): name, question count Q, then per
// question its text, four answer texts, hint, correct answer and number of
// answers offered, with the texts of the language current at the call. An
// unknown section, or an unreadable bank, gives an empty list.
Value getQuestion(int n);

// The names of the bank's sections, in order; empty for an unreadable bank.
std::vector<std::string> sectionNames();

}  // namespace lumenary::scenes::questions
