# What `make install` and `make uninstall` do, and the metadata a distribution
# reads (desktop entry, metainfo, manual page, icons), checked on a staged install.
string(REPLACE ";" " " ICON_SIZE_WORDS "${ASSET_ICON_SIZES}")
add_test(NAME packaging.install_uninstall
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_test.sh ${PROJECT_SOURCE_DIR}
          ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${VELKARO_APP_ID} ${VELKARO_RELEASE_DATE}
          ${VELKARO_PROGRAM_DIR} "${ICON_SIZE_WORDS}")
set_tests_properties(packaging.install_uninstall PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE LABELS unit)
