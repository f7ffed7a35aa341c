// No start-up routine of its own, but a dependency that has one.
extern "C" int dependency_value();

extern "C" int on_dependency_value() {
    return dependency_value() + 1;
}
