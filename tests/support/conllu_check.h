// A small CoNLL-U validator for the tests: the problems of a CoNLL-U text
// as the format defines it. Each sentence is comment lines ("# ..."), then
// word lines of ten tab-separated fields, then one empty line. No field is
// empty or holds a blank; ID counts 1, 2, 3 ... in each sentence; HEAD is 0
// or the ID of a word of the sentence; exactly one word has HEAD 0 (with
// DEPREL root) and following the heads from any word reaches it (no
// cycles); FEATS and MISC are "_" or "|"-separated Name=Value items (FEATS
// sorted by name); every sentence has "# sent_id" and "# text".
#pragma once

#include <string>
#include <vector>

namespace vesk::testing {

// Every problem found, each naming its line (from 1); empty for a valid text.
std::vector<std::string> ConlluProblems(const std::string& text);

}  // namespace vesk::testing
