// Builds the tests' shared precompiled header (testing/CMakeLists.txt); nothing links it.
