# The converter window driven offscreen: take-over, deletion and one completing keystroke as the
# table grows.
if(TARGET lumo_window)
    add_executable(bench_window ${CMAKE_CURRENT_LIST_DIR}/bench_window.cpp)
    target_link_libraries(bench_window PRIVATE lumo_window Qt6::Test benchmark::benchmark lumo::settings)
    set_target_properties(bench_window PROPERTIES AUTOMOC ON)
endif()
