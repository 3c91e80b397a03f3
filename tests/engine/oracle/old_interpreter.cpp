/*
 * Binds the interpreter to one parser's state without copying it, so a run changes that parser's
 * own variables, stacks and print lines.
 */
#include "old_interpreter.h"

namespace vesk::oracle {

// The parser must outlive this object, since the references point into it. m_Veskax refers to the
// owning pointer itself, so a host replaced later is still seen.
OldInterpreter::OldInterpreter(CParser& parser)
    : m_Parser(parser), m_Break(parser.m_Break), m_PrintLines(parser.m_PrintLines),
      m_While3Restart(parser.m_While3Restart), m_Scope(parser.m_Scope), m_Veskax(parser.m_Veskax),
      m_ReturnValue(parser.m_ReturnValue), m_Values(parser.m_Values), m_Args(parser.m_Args),
      m_CallStack(parser.m_CallStack), m_SavedValues(parser.m_SavedValues), m_SavedArgs(parser.m_SavedArgs),
      m_WhileStack(parser.m_WhileStack), m_Statements(parser.m_Statements), m_Variables(parser.m_Variables),
      m_Functions(parser.m_Functions), m_Labels(parser.m_Labels), m_Stop(parser.m_Stop), m_Hook(parser.m_Hook),
      m_HookEvery(parser.m_HookEvery), m_ShowVariables(parser.m_ShowVariables),
      m_FailedStatement(parser.m_FailedStatement), m_RunFault(parser.m_RunFault) {}

}  // namespace vesk::oracle
