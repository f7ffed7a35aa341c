// The print-module job of one page: the records, InitJob and InitPage, the
// page image's rows in bands of two, TerminatePage and DestroyJob.
#pragma once

#include "print_module.h"

class Progress_Window;
class RASTER_Driver;
class Raster_Row_Reader;

// A refused InitJob, InitPage or BandOut throws ZT_Error 104 with the
// module's error text, and the job is not called again. A cancel during the
// rows sets the driver's m_copies to 1; a cancel or an unreadable row still
// ends the job. The progress window opens after InitPage with the template
// `progress_template_id` and is left open for the copies.
void run_print_job(RASTER_Driver& driver, const Print_Module_Entry_Points& module,
                   Raster_Row_Reader& rows, Progress_Window& progress, int progress_template_id);
