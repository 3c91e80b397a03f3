// Tokens the dictionary gives no reading: words it does not know, Latin
// words, numbers written in digits and mixed tokens (tar-архивов, mp3). By
// default they have no position in the current sentence. With all words
// on (vesk run --all-words), each of them gets a position and one reading
// whose part of speech (position 1) says what it is, so that rules can
// test them and step over them:
//
//   code  value (часть_речи)   the token's letters and digits
//   25    неизвестное_слово     Cyrillic letters only
//   26    латинское_слово       Latin letters only
//   27    число_цифрами         digits only
//   28    смешанное_слово       letters of both scripts, or letters and digits
//
// Other characters (hyphens, full stops inside a token) do not count. The
// values are the program's own: the analysis object adds them to its
// parameter types when all words are on and types.par lacks them. Texts are
// code page 1251.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphematics/word.h"

namespace vesk {

struct ParType;

namespace all_words {

inline constexpr int kUnknownWord = 25;
inline constexpr int kLatinWord = 26;
inline constexpr int kNumber = 27;
inline constexpr int kMixedWord = 28;

// What a token without readings is: one of the four codes, or 0 for a
// token that holds no letter and no digit (spaces, punctuation).
int KindOf(std::string_view token);

// The value name of a kind (code page 1251); empty for any other code.
std::string_view NameOf(int kind);

// Adds the four values to `records` (types.par as read) at position 1,
// under the name types.par gives position 1 (часть_речи when it has none),
// each in its sorted place; a value whose code or name position 1 has
// already is left out.
void AddValues(std::vector<ParType>& records);

// The one reading of a token of kind `kind` (token index `token`): the
// kind as its part of speech, the lower-cased token as its lemma and stem.
// `lemma` must outlive the reading and its copies.
CMorfologyWord ReadingOf(int kind, int token, std::string_view lemma);

// The token lower-cased in both scripts.
std::string Lowered(std::string_view token);

}  // namespace all_words
}  // namespace vesk
