// The program library needs one translation unit until the first class lands.
