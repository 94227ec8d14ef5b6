target_sources(zolt_program PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ZoltCommands.cpp)
