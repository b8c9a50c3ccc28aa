// static_value returns shared_value plus 2, so 42 when shared_value gives 40.
int shared_value();
int static_value() { return shared_value() + 2; }
