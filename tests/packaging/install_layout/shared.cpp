int shared_value() { return 40; }
