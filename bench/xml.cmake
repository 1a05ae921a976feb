# The XML baselines: libxml2's text writer, expat's callbacks and pugixml's parse.
find_package(EXPAT REQUIRED)
find_package(LibXml2 REQUIRED)
find_package(pugixml REQUIRED)
target_link_libraries(bench_${stem} PRIVATE EXPAT::EXPAT LibXml2::LibXml2 pugixml::pugixml)
