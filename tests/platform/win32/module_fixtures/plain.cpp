// No start-up routine and no resources: it just loads.
extern "C" int plain_answer() {
    return 42;
}
