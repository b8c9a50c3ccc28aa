#pragma once
// generate-elevation-samples dem-xml: synthetic DEM XML files, in a folder or a ZIP.
namespace terrain {

int run_dem_xml_generator(int argc, char** argv);

}  // namespace terrain
