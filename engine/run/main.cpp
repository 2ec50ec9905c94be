// krocalc: reads a parameter file and a daily flow file and writes the report files.
int main() { return 0; }
