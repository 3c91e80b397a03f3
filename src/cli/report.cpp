#include "cli/report.h"

#include <iostream>

namespace vesk::cli {

void ReportPassError(int line, int pass) {
  std::cerr << "ошибка в строке " << line << "\nпроход №" << pass << '\n' << std::flush;
}

void Warn(std::string_view utf8_text) {
  std::cerr << "vesk: warning: " << utf8_text << '\n';
}

}  // namespace vesk::cli
