# The main window through its real widgets.
lumitrak_widget_test(main_window_tests PREFIX main_window.
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
