# The real program on a real X desktop (Xvfb, openbox, xdotool), started and stopped by the test.
if(TARGET lumo AND NOT WIN32)
    lumo_add_test(test_desktop SOURCES test_desktop.cpp x11_desktop.h transponder_examples.h LIBS Qt6::Core)
    target_compile_definitions(test_desktop PRIVATE LUMO_EXECUTABLE="$<TARGET_FILE:lumo>")
    add_dependencies(test_desktop lumo)
    set_tests_properties(test_desktop PROPERTIES LABELS desktop TIMEOUT 600)
endif()
