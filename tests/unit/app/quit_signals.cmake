# SIGINT and SIGTERM caught as a request to quit, SDL started after them included.
zolt_add_test(test_quit_signals SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QuitSignalsTest.cpp
  LIBS PkgConfig::SDL2
  THREADED)
