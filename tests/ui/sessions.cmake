# Long user sessions and a soak run on the real windows.
add_library(session_driver STATIC ${CMAKE_CURRENT_LIST_DIR}/session_driver.cpp)
target_link_libraries(session_driver PRIVATE lumitrak_warnings)
target_include_directories(session_driver PUBLIC ${CMAKE_CURRENT_LIST_DIR}
                                                 ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(session_driver PUBLIC widget_test_support)
# The addresses the links must open, from the same settings the program is built with.
target_compile_definitions(session_driver PRIVATE
    LUMITRAK_HOME_PAGE="${LUMITRAK_HOME_PAGE}"
    LUMITRAK_CONTACT="${LUMITRAK_CONTACT}")

add_executable(random_sessions_tests ${CMAKE_CURRENT_LIST_DIR}/random_sessions_test.cpp)
target_link_libraries(random_sessions_tests PRIVATE lumitrak_warnings)
target_link_libraries(random_sessions_tests PRIVATE session_driver)
gtest_discover_tests(random_sessions_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)

# A million events on demand: cmake --build --preset dev --target long-sessions
add_custom_target(long-sessions
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LUMITRAK_SESSION_EVENTS=1000000
            $<TARGET_FILE:random_sessions_tests> --gtest_filter=RandomSessions.Every*
    DEPENDS random_sessions_tests
    USES_TERMINAL)

add_executable(soak_tests ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp)
target_link_libraries(soak_tests PRIVATE lumitrak_warnings)
target_link_libraries(soak_tests PRIVATE session_driver)
gtest_discover_tests(soak_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1500
    DISCOVERY_TIMEOUT 60)

# The faults the sessions must notice, each planted in a copy of the sources, on demand:
# cmake --build --preset dev --target planted-faults
add_custom_target(planted-faults
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_faults.sh ${PROJECT_SOURCE_DIR}
    USES_TERMINAL)
