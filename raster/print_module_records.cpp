// The records handed to the print module for a page.
#include "raster_driver.h"

void RASTER_Driver::fill_job_settings(Print_Job_Settings*) {}
void RASTER_Driver::fill_paper_geometry(float, float, int, Print_Job_Settings*) {}
void RASTER_Driver::fill_paper_config(Print_Paper_Config*) {}
void RASTER_Driver::fill_job_info(Print_Job_Info*) {}
void RASTER_Driver::fill_module_paths(Print_Module_Setup*) {}
void RASTER_Driver::fill_page_settings(Print_Page_Settings*) {}
