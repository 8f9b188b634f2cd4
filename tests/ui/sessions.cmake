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

lumitrak_widget_test(random_sessions_tests
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/random_sessions_test.cpp
                     LIBRARIES session_driver)

# A million events on demand: cmake --build --preset dev --target long-sessions
add_custom_target(long-sessions
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LUMITRAK_SESSION_EVENTS=1000000
            $<TARGET_FILE:random_sessions_tests> --gtest_filter=RandomSessions.Every*
    DEPENDS random_sessions_tests
    USES_TERMINAL)

lumitrak_widget_test(soak_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp
                     LIBRARIES session_driver PROPERTIES TIMEOUT 1500)

# The faults the sessions must notice, each planted in a copy of the sources, on demand:
# cmake --build --preset dev --target planted-faults
add_custom_target(planted-faults
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/planted_faults.sh ${PROJECT_SOURCE_DIR}
    USES_TERMINAL)
# The page's faults, where the page is built, caught by its own tests.
if(TARGET web-planted-faults)
    add_dependencies(planted-faults web-planted-faults)
endif()
