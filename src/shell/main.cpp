#include "shell/startup.h"
#include "sysutil/co_info.h"

int main(int argc, char **argv) {
  startup_country();
  parse_args(argc, argv);
  return 0;
}
