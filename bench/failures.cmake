# The files beside the program at their worst: 10 MB settings files and a 20 MB help text.
if(TARGET lumo_app)
    add_executable(bench_files ${CMAKE_CURRENT_LIST_DIR}/bench_files.cpp)
    target_include_directories(bench_files PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(bench_files PRIVATE lumo_app benchmark::benchmark lumo::settings)
endif()
