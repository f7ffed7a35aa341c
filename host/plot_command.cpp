/*
 * Runs the plot and check commands. The description is read, a driver session is opened, and every
 * page is planned and checked before anything is sent. With an output, the Plotter sends each page
 * through one driver device in order, and keeps or drops each page's output. An abort object,
 * which interrupts and an optional poll count can cancel, and the output's failure count can stop
 * the run at a page; the outcome then chooses the messages and the exit status. Each kind of error
 * ends as one message on standard error and status 1.
 */
#include "plot_command.h"

#include "configuration_file.h"
#include "driver_session.h"
#include "error_report.h"
#include "exit_statuses.h"
#include "page_drawing.h"
#include "page_paper.h"
#include "page_picture.h"
#include "page_plan.h"
#include "plot_abort.h"
#include "plot_description.h"
#include "png_file.h"
#include "png_preview.h"
#include "pwg_reader.h"
#include "refused_page_image.h"
#include "standard_output.h"
#include "terminal_progress.h"
#include "win32/utf8.h"

#include "odrin/document_info.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

namespace plothost {

namespace {

// Without a configuration file the session's defaults are used; with one, only the values read
// from it against this driver are used.
ZT_Stored_Plotter_Configuration stored_configuration(const Plot_Options& options,
                                                     const Driver_Session& session) {
    if (!options.configuration)
        return session.default_configuration();
    return read_configuration_of_driver(*options.configuration, session).values;
}

// Standard output carries the pages or the preview when they go there; the
// results then go to standard error.
std::FILE* result_stream(const Plot_Options& options) {
    const bool carries_data = options.output->is_standard_output() ||
                              (options.preview && names_standard_output(*options.preview));
    return carries_data ? stderr : stdout;
}

// Erases the page's progress line on every path.
class Page_Line {
  public:
    Page_Line(Terminal_Progress& progress, int page, int pages, const std::string& data_start)
        : m_progress(progress) {
        m_progress.start_page(page, pages, data_start);
    }
    ~Page_Line() { m_progress.end_page(); }
    Page_Line(const Page_Line&) = delete;
    Page_Line& operator=(const Page_Line&) = delete;

  private:
    Terminal_Progress& m_progress;
};

// How the host names what receives pages.
std::string absolute(const std::string& path) {
    // Standard output keeps its own name rather than becoming a path joined to the working folder.
    if (names_standard_output(path))
        return standard_output_text;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // A path that cannot be made absolute is shown as given; otherwise "out/../a.prn" becomes the
    // working folder joined with "a.prn".
    return error ? path : full.lexically_normal().string();
}

std::string document_text(const Page& page) {
    // Document names are UTF-16 for the driver and are converted only for messages.
    return page.document.empty() ? "no document name" : win32::utf16_to_utf8(page.document);
}

// The plot-time sequence for every page. A page is kept only when it ended
// well; the plot stops at a page that was cancelled or whose output failed.
class Plotter {
  public:
    // finished means every page was kept; the other two name why plot stopped at the current page.
    enum class Outcome { finished, cancelled, output_failed };

    Plotter(Driver_Session& session, const Plot_Description& description,
            const std::vector<Page_Plan>& plans, const Output_Target& target, Plot_Output& output,
            std::FILE* results)
        : m_session(session), m_description(description), m_plans(plans), m_target(target),
          m_output(output), m_results(results) {}

    Outcome plot(ZT_Smart_Pointer<ZT_Std_Abort_Progress> abort, Terminal_Progress& progress) {
        // One device serves every page; each page installs its own plotter definition on it in
        // plot_page.
        const Device_Holder device = m_session.create_device();
        if (!device)
            throw Host_Error("the driver could not create its device");
        // Driver errors are collected in the session's handler, which is printed after an output
        // failure or an error.
        device->set_error_handler(m_session.error_handler());
        const std::size_t pages = m_description.pages.size();
        for (std::size_t i = 0; i < pages; ++i) {
            const Page_Output output = page_output(m_target, i, pages);
            m_output.start_page(output);
            // Set before the page is plotted, so stopped_page and stopped_file still name this
            // page if plot_page throws.
            m_stopped_page = i + 1;
            m_stopped_file = output.file;
            {
                // The scope ends the progress line before the results of this page or any failure
                // are printed.
                const Page_Line line(progress, static_cast<int>(i + 1), static_cast<int>(pages),
                                     m_output.page_start());
                plot_page(*device, m_description.pages[i], m_plans[i], output, abort);
            }
            // After each page, a cancel or a failed write drops that page's output and ends the
            // plot, and the pages before it stay kept. When both happened, the cancel is reported.
            if (abort->is_cancelled() || abort->output_failures() > 0) {
                m_output.drop_page();
                return abort->is_cancelled() ? Outcome::cancelled : Outcome::output_failed;
            }
            m_output.keep_page();
            // Blank pages are listed apart, so the preview can leave them out and name them.
            if (sent_nothing())
                m_blank.push_back(i + 1);
            else
                m_sent.push_back(output.file);
            report_page(i, output.file);
        }
        return Outcome::finished;
    }

    // What received each page kept that sent printer data, in order.
    const std::vector<std::string>& sent() const noexcept { return m_sent; }
    // The pages, from 1, that sent no printer data.
    const std::vector<std::size_t>& blank() const noexcept { return m_blank; }
    // The page that was cancelled or failed (or that an error left), from
    // 1, and what was to receive it.
    std::size_t stopped_page() const noexcept { return m_stopped_page; }
    const std::string& stopped_file() const noexcept { return m_stopped_file; }

  private:
    void plot_page(ZT_Plotter_Device_Data& device, const Page& page, const Page_Plan& plan,
                   const Page_Output& output,
                   const ZT_Smart_Pointer<ZT_Std_Abort_Progress>& abort) {
        // The definition is made from this page's planned configuration and output, so pages with
        // different configurations share one device.
        device.set_plotter_definition(&m_session.definition_for(plan.configuration, output, abort));
        device.establish_configuration();
        ZT_Document_Info info{ZT_String(page.document)};
        // end is reached only when draw_page returns; if draw_page throws, the picture is left to
        // its destructor.
        Page_Picture picture(device, info, *abort);
        draw_page(device, page, plan, *abort);
        picture.end();
    }

    // A page without drawing: the device opened its output and wrote nothing.
    bool sent_nothing() const noexcept { return m_output.page_start().empty(); }

    // Where the page went and the paper its printer data asks for.
    void report_page(std::size_t index, const std::string& file) const {
        // Standard output and ports always read "sent to". A file with data gets no verb: "page 2
        // (x): /w/p.prn". A file that got nothing reads "nothing written to /w/p.prn".
        const char* sent = m_target.is_standard_output()                ? "sent to "
                           : m_target.kind == Output_Target::Kind::port ? "sent to the port "
                           : sent_nothing()                             ? "written to "
                                                                        : "";
        std::fprintf(m_results, "page %zu (%s): %s%s%s\n", index + 1,
                     document_text(m_description.pages[index]).c_str(),
                     sent_nothing() ? "nothing " : "", sent, absolute(file).c_str());
        // The paper is read back from the page's own printer data, so it reports what the driver
        // asked for rather than the plan.
        const std::optional<Page_Paper> paper = paper_of_stream(m_output.page_start());
        if (paper)
            std::fprintf(m_results, "  paper %s\n", paper_text(*paper).c_str());
        else
            std::fprintf(m_results, "  no paper: the page sent no printer data\n");
    }

    Driver_Session& m_session;
    const Plot_Description& m_description;
    const std::vector<Page_Plan>& m_plans;
    const Output_Target& m_target;
    Plot_Output& m_output;
    std::FILE* m_results;
    std::vector<std::string> m_sent;
    std::vector<std::size_t> m_blank;
    // Stays 0 until the first page starts.
    std::size_t m_stopped_page = 0;
    std::string m_stopped_file;
};

void note_copies_to_file(const Plot_Description& description, const std::vector<Page_Plan>& plans,
                         const Output_Target& target) {
    if (target.kind != Output_Target::Kind::file)
        return;
    // Each page that asks for more than one copy gets its own note.
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (plans[i].configuration.copies > 1)
            std::fprintf(stderr,
                         "plothost: note: %s asks for %d copies; a plot to a file holds one\n",
                         description.pages[i].place.c_str(), plans[i].configuration.copies);
}

// Before anything is plotted: the pages whose paper will not hold them.
void warn_of_other_sizes(const Plot_Description& description, const std::vector<Page_Plan>& plans) {
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // Pages without a planned paper are skipped.
        const std::optional<std::string> mismatch =
            plans[i].paper ? size_mismatch(plans[i], *plans[i].paper) : std::nullopt;
        if (mismatch)
            std::fprintf(stderr, "plothost: warning: %s: %s\n", description.pages[i].place.c_str(),
                         mismatch->c_str());
    }
}

void report_output_failure(const Plotter& plotter, const Plot_Output& output) {
    // An empty write_failure means the write took fewer bytes rather than giving an error. A port
    // is told the page was cut short; a file is told the page was not kept.
    std::fprintf(stderr, "plothost: %s: cannot write it: %s; page %zu %s\n",
                 absolute(plotter.stopped_file()).c_str(),
                 output.write_failure().empty() ? "it took fewer bytes than were sent"
                                                : output.write_failure().c_str(),
                 plotter.stopped_page(),
                 output.is_device() ? "did not reach it whole" : "was not kept");
}

// `signal`: the interrupt that cancelled the page, 0 for none.
void report_cancel(const Plotter& plotter, const Plot_Output& output, int signal) {
    const std::size_t page = plotter.stopped_page();
    const std::string file = absolute(plotter.stopped_file());
    const std::string cause = signal != 0 ? std::string(" by ") + interrupt_name(signal) : "";
    // A file output writes nothing of a cancelled page. On a port, it matters whether the page's
    // job was already opened.
    if (!output.is_device())
        std::fprintf(stderr,
                     "plothost: page %zu was cancelled%s; nothing of it was written to %s\n", page,
                     cause.c_str(), file.c_str());
    else if (output.page_opened())
        std::fprintf(stderr,
                     "plothost: page %zu was cancelled%s; its job was ended early at the "
                     "port %s\n",
                     page, cause.c_str(), file.c_str());
    else
        std::fprintf(stderr,
                     "plothost: page %zu was cancelled%s before anything was sent to the "
                     "port %s\n",
                     page, cause.c_str(), file.c_str());
}

// The files that received pages, each once.
std::vector<std::string> output_files(const std::vector<std::string>& sent) {
    std::vector<std::string> files;
    // Only neighbouring repeats are merged: sent "a", "a", "b", "a" gives "a", "b", "a".
    for (const std::string& file : sent)
        if (files.empty() || files.back() != file)
            files.push_back(file);
    return files;
}

// "page 2", "pages 2, 4".
std::string page_list(const std::vector<std::size_t>& pages) {
    std::string text = pages.size() == 1 ? "page " : "pages ";
    for (std::size_t i = 0; i < pages.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(pages[i]);
    return text;
}

// The preview of the pages that sent printer data; the others are left out.
void preview_pages(const Plotter& plotter, const Plot_Options& options) {
    std::FILE* results = result_stream(options);
    const std::string png = absolute(*options.preview);
    // With no page sent, the PNG file is left untouched.
    if (plotter.sent().empty()) {
        std::fprintf(results, "preview: none, as no page sent printer data; %s is as it was\n",
                     png.c_str());
        return;
    }
    // Each file is passed once, and the count that write_preview returns is the one reported as
    // pages.
    const int shown =
        write_preview(output_files(plotter.sent()), *options.preview, options.preview_width);
    std::fprintf(results, "preview (%d page%s): %s\n", shown, shown == 1 ? "" : "s", png.c_str());
    if (!plotter.blank().empty())
        std::fprintf(results, "  left out: %s, which sent no printer data\n",
                     page_list(plotter.blank()).c_str());
}

int plot(const Plot_Options& options, Driver_Session& session, const Plot_Description& description,
         const std::vector<Page_Plan>& plans) {
    const Output_Target& target = *options.output;
    // Copy notes and the PNG target check come before any device is made, so they show before
    // anything is sent.
    note_copies_to_file(description, plans, target);
    if (options.preview)
        check_png_target(*options.preview);
    // A spool folder or any page with more than one copy makes the whole plot spool. For example,
    // copies of 1 and 3 spool both pages.
    const bool spools = !target.spool_folder.empty() ||
                        std::any_of(plans.begin(), plans.end(), [](const Page_Plan& plan) {
                            return plan.configuration.copies > 1;
                        });
    Plot_Output output(target, plans.size(), spools);
    // A preview is built from the written output, which a device port does not leave behind.
    if (options.preview && output.is_device())
        throw Preview_Error("the port is a device; there is no output to preview");
    Terminal_Progress progress;
    const ZT_Smart_Pointer<ZT_Std_Abort_Progress> abort(new ZT_Std_Abort_Progress());
    if (!abort)
        throw Host_Error("no memory for the abort object");
    // A cancel made this way has no signal, so it ends with the status of SIGINT.
    if (options.cancel_at_poll > 0)
        abort->cancel_at_poll(options.cancel_at_poll);
    // Declared after abort so it is destroyed first: the old handlers are restored and the pointer
    // cleared before abort is released.
    const Interrupt_Cancels interrupt(*abort);
    forget_refused_page_image();

    Plotter plotter(session, description, plans, target, output, result_stream(options));
    Plotter::Outcome outcome = Plotter::Outcome::finished;
    try {
        outcome = plotter.plot(abort, progress);
    } catch (const ZT_Exception& error) {
        // An output that could not be opened: the driver's records, then why.
        if (output.write_failure().empty())
            throw;
        // Reached only when the output recorded a write failure; any other driver exception goes
        // on to plot_or_check's handler.
        print_error_reports(*session.error_handler());
        print_error_record(error);
        report_output_failure(plotter, output);
        return 1;
    }
    switch (outcome) {
    case Plotter::Outcome::output_failed:
        print_error_reports(*session.error_handler());
        report_output_failure(plotter, output);
        return 1;
    case Plotter::Outcome::cancelled:
        report_cancel(plotter, output, interrupt.signal());
        // A cancel that no signal made stands for Ctrl-C.
        return interrupted_status_of(interrupt.signal() != 0 ? interrupt.signal() : SIGINT);
    case Plotter::Outcome::finished:
        break;
    }
    // The preview is written only when every page finished.
    if (options.preview)
        preview_pages(plotter, options);
    return 0;
}

int plot_or_check(const Plot_Options& options) {
    const Plot_Description description = read_plot_description(options.description);
    // Loaded until its errors are told: their headlines are strings of its
    // resource library.
    const Loaded_Driver driver(options.driver);
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    if (!handler)
        throw Host_Error("no memory for the error handler");
    try {
        // The session lives only inside the try, so it is destroyed before the catch prints the
        // handler's reports, while driver stays loaded for their headlines.
        Driver_Session session(driver, options.driver, handler);
        const std::vector<Page_Plan> plans =
            plan_pages(description, session, stored_configuration(options, session));
        // The warnings first: they tell why a point beyond the paper is refused.
        warn_of_other_sizes(description, plans);
        check_primitives(description, plans);
        // Without an output this is the check command, which stops once every page is planned and
        // checked.
        if (!options.output) {
            std::printf("%s: %zu page%s, ready to plot\n", options.description.c_str(),
                        plans.size(), plans.size() == 1 ? "" : "s");
            return 0;
        }
        return plot(options, session, description, plans);
    } catch (const ZT_Exception& error) {
        // The memory a page image lacked first: the driver's words are its detail.
        report_refused_page_image();
        print_error_reports(*handler);
        print_error_record(error);
        return 1;
    }
}

} // namespace

// Each listed kind of failure becomes one message on standard error and status 1; other exceptions
// are not caught here.
int run_plot_command(const Plot_Options& options) {
    try {
        return plot_or_check(options);
    } catch (const Description_Error& error) {
        print_input_error(options.description, error);
    } catch (const Host_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const Missing_Action& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const Pwg_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const Preview_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "plothost: out of memory\n");
    }
    return 1;
}

} // namespace plothost
