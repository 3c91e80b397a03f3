/*
 * Joins a reading's stem and ending into its form, and backs hand-set texts with the process's
 * lasting store.
 */
#include "graphematics/word.h"

#include "base/text_store.h"

namespace vesk {

std::string CMorfologyWord::Form() const {
  std::string form;
  form.reserve(m_Size[kStem] + m_Size[kEnding]);
  form.append(Stem()).append(Ending());
  return form;
}

void CMorfologyWord::SetText(Part part, std::string_view text) { ViewText(part, ProcessTextStore().Keep(text)); }

}  // namespace vesk
