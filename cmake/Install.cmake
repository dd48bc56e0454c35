# The installed program keeps its own folder, as it does in build/bin: the binary with the files it
# reads beside itself (language files, Option.ini, PrtDll/). A link on the PATH points into that
# folder; the program finds its folder through /proc/self/exe, which the link does not change.
include(GNUInstallDirs)

set(GEM_INSTALL_PROGRAM_DIR "lib/gemesok-utility" CACHE STRING
    "Folder of the installed program, relative to the prefix")

install(TARGETS gemesok-utility RUNTIME DESTINATION ${GEM_INSTALL_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${GEM_INSTALL_PROGRAM_DIR} PATTERN .gitkeep EXCLUDE)
# The command plug-in is looked for here; none ships, but the folder shows where one goes.
install(DIRECTORY DESTINATION ${GEM_INSTALL_PROGRAM_DIR}/PrtDll)
# The mark of an installed program folder (plat::kInstalledMarkName): the program then writes
# every file of its own to the per-user folders, even run as root, who could write here anyway.
# build/bin has none and keeps its files beside the program.
file(WRITE ${CMAKE_BINARY_DIR}/install-mark/installed.mark
     "Installed program: the files it writes go to the per-user folders, never here.\n")
install(FILES ${CMAKE_BINARY_DIR}/install-mark/installed.mark DESTINATION ${GEM_INSTALL_PROGRAM_DIR})

# A relative link, so the same tree works under any prefix and inside the package.
file(RELATIVE_PATH gem_launcher_target /${CMAKE_INSTALL_BINDIR}
     /${GEM_INSTALL_PROGRAM_DIR}/gemesok-utility)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ${gem_launcher_target} ${CMAKE_BINARY_DIR}/launcher/gemesok-utility SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/launcher/gemesok-utility DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/gemesok-utility.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/gemesok-utility.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack -G DEB (from the build folder): the same layout under /usr.
set(CPACK_PACKAGE_NAME "gemesok-utility")
set(CPACK_PACKAGE_VENDOR "gemesok")
set(CPACK_PACKAGE_CONTACT "gemesok <support@gemesok.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Set up, test and maintain thermal label printers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
# The Debian 12 packages of the libraries the program links, the platform plug-ins that show its
# windows, the fonts of its Chinese, Japanese and Korean texts and Qt's translations of its own buttons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6, libqt6gui6, libqt6widgets6, libqt6network6, qt6-qpa-plugins, libqt6keychain1, libssl3, fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_GENERATOR "DEB")
include(CPack)
