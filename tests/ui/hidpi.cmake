# The windows on a screen scaled by 2.
lumitrak_widget_test(hidpi_tests PREFIX hidpi.
                     SOURCES ${CMAKE_CURRENT_LIST_DIR}/hidpi_test.cpp
                     PROPERTIES ENVIRONMENT_MODIFICATION QT_SCALE_FACTOR=set:2)
