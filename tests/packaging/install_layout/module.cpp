extern "C" int module_value() { return 7; }
