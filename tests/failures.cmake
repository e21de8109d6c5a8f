# The converter window when the files beside the program fail it, or are far too large.
if(TARGET lumo_app)
    lumo_add_test(test_failures SOURCES test_failures.cpp test_window_fixture.h file_fixtures.h data/failures_inputs.h
                  LIBS lumo_app)
    target_include_directories(test_failures PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()
