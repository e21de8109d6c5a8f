# The conversion of one UID into every form, and lumo-convert's path per input line.
add_executable(bench_convert ${CMAKE_CURRENT_LIST_DIR}/bench_convert.cpp)
target_link_libraries(bench_convert PRIVATE lumo_cli lumo_conversion benchmark::benchmark lumo::settings)
