// An empty function that gives this source file one symbol.
void vestoria_test_pch_anchor() {}
