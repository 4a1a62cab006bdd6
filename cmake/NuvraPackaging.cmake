# The Debian package of both programs: `make package` builds nuvra_<version>_<arch>.deb in the
# release build folder. It installs the program folder /usr/libexec/nuvra (Nuvra, Nuvra_Updater,
# the sound module and its wave file), the command /usr/bin/nuvra, the desktop entry and the
# icon. dpkg-shlibdeps finds the Qt libraries the programs link; what Qt loads at run time (the
# X11 platform plugin) is named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "nuvra")
set(CPACK_PACKAGE_VENDOR "Nuvra")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop calculator that stays open all day")
set(CPACK_PACKAGE_DESCRIPTION "A small, always-on-top calculator, algebraic or RPN, with \
toolboxes for scientific functions, statistics, formulas, plots, unit conversion, finance, \
fractions, constants and more.")
# The install rules write the desktop entry with the final prefix, into the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nuvra developers <developers@nuvra.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# xdg-open hands the downloaded installer and web pages to the desktop's programs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
