// The listing of the loaded program: what the interpreter will execute,
// statement by statement, with the generated assignments to temporaries.
#include <string>

#include "engine/parser.h"

namespace vesk {

// One line per statement: the kind, a blank, each token followed by a blank,
// CR LF. The statement's line number is not shown.
std::string CParser::WriteListing() const {
  std::string listing;
  for (const Statement& statement : m_Statements) {
    listing += std::to_string(statement.m_Kind);
    listing += ' ';
    for (const std::string& token : statement.m_Tokens) {
      listing += token;
      listing += ' ';
    }
    listing += "\r\n";
  }
  return listing;
}

}  // namespace vesk
