// krocalc: reads a parameter file and a daily flow file and writes the report files.
#include "run/Driver.h"

int main(int argc, char** argv) { return kro::RunKrocalc(argc, argv); }
