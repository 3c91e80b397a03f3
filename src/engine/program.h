// The loaded program: statements and the four tables of the script engine.
#pragma once

#include <string>
#include <vector>

namespace vesk {

// Type codes: the index of a type keyword in CParser::m_TypeNames (entered
// from kTypeKeywords, engine/system_entries.h).
enum TypeCode : int {
  kTypeInt = 0,
  kTypeBool3 = 1,
  kTypeString = 2,
  kTypeLing = 3,
  kTypeLabel = 4,
  kTypeVoid = 5,
};

// Statement kinds.
enum StatementKind : int {
  kKindNone = -1,  // no recognised head
  kKindDeclaration = 0,
  kKindAssignment = 1,
  kKindCall = 2,
  kKindDefinition = 3,
};

// One entry of the loaded program. Tokens carry a prefix: "%" variable,
// "!" literal, "@" called or defined function, "$" temporary holding an
// argument or index; operators stand alone.
struct Statement {
  int m_Line = 0;  // source line, counted from 0
  std::vector<std::string> m_Tokens;
  int m_Kind = kKindNone;
};

struct Variable {
  std::string m_Name;
  int m_Type = kTypeInt;
  std::string m_Value;                  // scalar value as text
  std::string m_Scope;                  // owning function, "global" or "main"
  int m_Count = 0;                      // element count of an array, 0 for a scalar
  std::vector<std::string> m_Elements;  // element values of an array
};

struct Function {
  std::string m_Name;
  int m_ResultType = kTypeInt;
  int m_Builtin = 0;                      // 1 keywords and builtins, 0 user functions
  int m_Line = 0;                         // definition line of a user function
  std::vector<int> m_ParamTypes;          // -1 stands for any type
  std::vector<std::string> m_ParamNames;  // "%" + name
};

struct Label {
  int m_Line = 0;
  std::string m_Name;
};

// One active user-function call.
struct CallFrame {
  int m_ReturnIndex = 0;   // statement to continue at after the return
  int m_ResumeToken = -1;  // token at which the calling statement resumes
  int m_CallMode = 0;      // 1 call inside an expression, 2 call statement
  std::string m_CallerScope;
  int m_CallerScopeId = -1;  // the interpreter's number for m_CallerScope
};

}  // namespace vesk
