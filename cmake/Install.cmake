include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Fendral)
get_target_property(picker_libraries FendralImagePicker LINK_LIBRARIES)
if(Qt6::Multimedia IN_LIST picker_libraries)
    set(FENDRAL_HAS_MULTIMEDIA ON)
endif()

install(TARGETS Fendral FendralPlatform FendralImagePicker EXPORT FendralTargets)
install(EXPORT FendralTargets NAMESPACE Fendral:: DESTINATION ${package_dir})
install(DIRECTORY Sources/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/fendral FILES_MATCHING PATTERN "*.h")
install(DIRECTORY Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/org.fendral.Fendral)

configure_file(cmake/FendralConfig.cmake.in FendralConfig.cmake @ONLY)
write_basic_package_version_file(FendralConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/FendralConfig.cmake ${PROJECT_BINARY_DIR}/FendralConfigVersion.cmake
    DESTINATION ${package_dir})
