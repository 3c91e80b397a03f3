// Break and Stop of a run.
#include "workbench/run.h"

namespace vesk::workbench {

// ---- Break and Stop ----
// Lock-free, so that a signal handler may call Break and Stop: the handler
// interrupts the thread that would otherwise hold a lock. Detach waits until
// no call is between reading parser_ and writing through it.

void RunControl::Break() {
  break_.store(true);
  busy_.fetch_add(1);
  if (CParser* parser = parser_.load()) parser->m_Break.store(true);
  busy_.fetch_sub(1);
}

void RunControl::Stop() {
  stop_.store(true);
  busy_.fetch_add(1);
  if (CParser* parser = parser_.load()) parser->m_Stop.store(true);
  busy_.fetch_sub(1);
}

void RunControl::Attach(CParser* parser) {
  parser_.store(parser);
  if (break_.load()) parser->m_Break.store(true);
  if (stop_.load()) parser->m_Stop.store(true);
}

void RunControl::Detach() {
  parser_.store(nullptr);
  while (busy_.load() != 0) {
  }
}

}  // namespace vesk::workbench
